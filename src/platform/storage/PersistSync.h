#pragma once
// Tells the page that the data folder changed. In a browser the folder lives in memory and is
// copied to the browser's own storage (IndexedDB) only when asked: every commit asks, so a
// reload or a closed tab keeps what was committed. Nothing to do on the desktop, whose files
// are on disk already.
namespace hf::PersistSync {

void Request();

}  // namespace hf::PersistSync
