// Puts two former names, Start and timeScale, on one line outside the engine folder.
void Walk::Start() { world().time().timeScale = 0; }
