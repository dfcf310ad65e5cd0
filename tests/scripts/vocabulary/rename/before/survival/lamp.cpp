// Input for the rename: former names in methods, tag strings and a log text, beside a scene name
// that stays.
void Lamp::Awake() { eye.tag = "MainCamera"; }
void Lamp::OnEnable() { world().FindFirstWithTag("MainCamera"); }
void Lamp::OnTriggerEnter(Collider& other) { Start(); }
constexpr const char* kEyeTag = "MainCamera";
void Lamp::Note() { Log(name + ".Update"); world().LoadScene("Start"); }
