#pragma once
// The console command "showmotion [name]": switches the pose animators' debug
// views (the skeleton's lines and the bones' rays) on or off, on every
// animated character or on the one whose object has that name.
namespace Engine { class World; }
class Console;

void AddMotionCommand(Console& console, Engine::World& world);
