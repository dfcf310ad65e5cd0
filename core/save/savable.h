#pragma once
// Something with state to keep across runs. It registers with the SaveManager,
// writes its values with SaveObject when the game is saved and reads them back
// with HasKey and Get when a save is loaded.

class ISavable {
public:
    virtual void Save() = 0;
    virtual void Load() = 0;

protected:
    ~ISavable() = default;
};
