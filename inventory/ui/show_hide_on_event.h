#pragma once
// Small listeners of the item-use state: while a shareable item waits for its
// receiver, the two sharing buttons stand in place of the stats button, and a
// highlight flashes. Each shows or hides its objects when its event is raised.
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine::UI {
class Image;
}

/// Shows the two split buttons and hides the stats button (`showSplit` true), or the reverse.
class SplitItemButtons : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    Engine::Ref<Engine::GameObject> OpenStats;    ///< The stats display's button.
    Engine::Ref<Engine::GameObject> Splitbutton1;  ///< First sharing button.
    Engine::Ref<Engine::GameObject> Splitbutton2;  ///< Second sharing button.

    void OnDeactivate() override { listening.StopAll(); }

protected:
    explicit SplitItemButtons(bool showSplit) : showSplit(showSplit) {}
    void OnEventRaised() override;
    Quillfen::Events::ListenWhileActive listening;

private:
    bool showSplit;
};

class SplitItemButtonStart final : public SplitItemButtons {
public:
    static void Describe(Engine::TypeBuilder<SplitItemButtonStart>& t);
    SplitItemButtonStart() : SplitItemButtons(true) {}
    Engine::Ref<Quillfen::Events::GameEvent> StartSplit;  ///< Begins the split.
    void OnActivate() override { listening.Listen(StartSplit, *this); }
};

class SplitItemButtonEnd final : public SplitItemButtons {
public:
    static void Describe(Engine::TypeBuilder<SplitItemButtonEnd>& t);
    SplitItemButtonEnd() : SplitItemButtons(false) {}
    Engine::Ref<Quillfen::Events::GameEvent> EndSplit;  ///< Ends the split.
    void OnActivate() override { listening.Listen(EndSplit, *this); }
};

/// Shows (`show` true) or hides the flashing image's object.
class FlashItem : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    Engine::Ref<Engine::UI::Image> ImageToFlash;  ///< The highlight.

    void OnDeactivate() override { listening.StopAll(); }

protected:
    explicit FlashItem(bool show) : show(show) {}
    void OnEventRaised() override;
    Quillfen::Events::ListenWhileActive listening;

private:
    bool show;
};

class StartFlashItem final : public FlashItem {
public:
    static void Describe(Engine::TypeBuilder<StartFlashItem>& t);
    StartFlashItem() : FlashItem(true) {}
    Engine::Ref<Quillfen::Events::GameEvent> StartFlash;  ///< Shows the highlight.
    void OnActivate() override { listening.Listen(StartFlash, *this); }
};

class EndFlashItem final : public FlashItem {
public:
    static void Describe(Engine::TypeBuilder<EndFlashItem>& t);
    EndFlashItem() : FlashItem(false) {}
    Engine::Ref<Quillfen::Events::GameEvent> EndFlash;  ///< Hides the highlight.
    void OnActivate() override { listening.Listen(EndFlash, *this); }
};
