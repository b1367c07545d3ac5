#pragma once
// A run may start straight in a map scene (the command line, a test) without the intro that
// writes the first-launch values. Map scenes call this while they are built, before any of
// their components reads a key: on a store whose "launch" reads 0 it writes the defaults as
// the intro would, so balances, experience and settings start from the same values.
namespace hf {

class FirstLaunchGuard {
public:
    // Returns true when the defaults were written (the store was fresh). Uses the shared
    // economy charts for the starting balances.
    static bool WriteDefaultsIfFresh();
};

}  // namespace hf
