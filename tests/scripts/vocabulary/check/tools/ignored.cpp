// Tools are converted by the rename but not refused by the check.
void Tool::Awake() {}
