#pragma once
// Makes what the store has written survive the program. On the desktop the
// file system already holds it; in a browser the data directory is a copy in
// memory of the page's IndexedDB (the page mounts it before the program
// starts), written back here after every transaction.
namespace Engine {

/// Starts writing the data directory back to where it persists; returns at once.
void PersistDataDirectory();

}  // namespace Engine
