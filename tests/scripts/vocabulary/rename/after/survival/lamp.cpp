// The expected result of the rename: quoted tags and log text change too, while the scene name
// "Start" stays.
void Lamp::OnSetup() { eye.tag = "ViewCamera"; }
void Lamp::OnActivate() { world().FindFirstWithTag("ViewCamera"); }
void Lamp::OnOverlapBegin(Collider& other) { OnBegin(); }
constexpr const char* kEyeTag = "ViewCamera";
void Lamp::Note() { Log(name + ".OnFrame"); world().LoadScene("Start"); }
