#include "devtools/motion/motion_command.h"

#include <string>
#include <vector>

#include "animation/mo_ma_animator.h"
#include "devtools/console/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

void AddMotionCommand(Console& console, Engine::World& world) {
    console.AddCommand("showmotion", [&console, &world](const std::vector<std::string>& args) {
        std::vector<Quillfen::MotionMatching::MoMaAnimator*> animators;
        world.FindObjectsOfType(animators);
        int switched = 0;
        for (auto* a : animators) {
            if (!args.empty() && a->gameObject()->Name() != args[0]) continue;
            const bool on = !(a->ShowSkeleton || a->ShowRotations);
            a->ShowSkeleton = a->ShowRotations = on;
            console._Write(a->gameObject()->Name() + (on ? ": motion views on\n" : ": motion views off\n"));
            ++switched;
        }
        if (!switched) console._Write(args.empty() ? std::string("No animated character\n")
                                                   : "No animated character named " + args[0] + "\n");
    }, "Toggle the skeleton and rotation views of animated characters [name]");
}
