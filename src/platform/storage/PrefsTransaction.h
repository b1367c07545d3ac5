#pragma once
// A scope that groups the preference writes made during its life into one commit of the open
// store (PlayerPrefs::store()): a crash leaves the store as it was before the scope or as it is
// after it, never in between. Scopes nest; the outermost one commits when it ends (or at
// Commit()). Reads inside the scope see its writes. Main thread only.
//
//   { PrefsTransaction group; PlayerPrefs::SetInt("a", 1); PlayerPrefs::SetInt("b", 2); }
namespace hf {

class PreferenceStore;

class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Ends the scope now. True when its writes are committed as one group (an inner scope:
    // when it was joined to the outer one).
    bool Commit();

private:
    PreferenceStore* store_;
    bool open_ = true;
};

}  // namespace hf
