#pragma once
// The game's door to the preference store: static calls over the one open PreferenceStore.
//
// The application opens the store in the data folder before the first scene loads and closes it
// at exit (Storage). Until then, or in tests that never open one, the first call opens a memory
// store with one warning line, so nothing crashes and nothing is kept. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace hf {

class PlayerPrefs {
public:
    // Opens the store in `file` (see PreferenceStore::Open), closing the previous one.
    // True when the store is on disk; false when it fell back to memory.
    static bool Open(const std::string& file);
    // Installs a store opened elsewhere (tests); null closes.
    static void Use(std::unique_ptr<PreferenceStore> store);
    // Installs a fresh memory store without a warning (tests that want a clean slate).
    static void UseMemoryStore();
    static void Close();
    static bool isOpen();
    // The open store; opens a memory store (with one warning) when none is.
    static PreferenceStore& store();

    static int32_t GetInt(std::string_view key) { return store().GetInt(key); }
    static float GetFloat(std::string_view key) { return store().GetFloat(key); }
    static std::string GetString(std::string_view key) { return store().GetString(key); }
    static void SetInt(std::string_view key, int32_t value) { store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return store().HasKey(key); }
    static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
};

}  // namespace hf
