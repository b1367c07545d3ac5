#pragma once
// Pictures of the rendered frame as PNG files. Capture asks for one: the renderer writes the
// next frame it draws (the 3D scene with the UI on top) and logs "Screenshot written: <path>".
// Without a window nothing is drawn and requests wait.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace hf {

class Screenshot {
public:
    static void Capture(std::string path);
    // screenshot-<date>_<time>.png (local time, "2026-12-24_23-05-09") in the application data
    // folder's "screenshots" (or the working folder when none is set); "-2", "-3"... when a
    // picture of the same second is already there.
    static std::string NextDefaultPath();
    static std::string NextDefaultPath(std::time_t now);
    // Requests not yet written.
    static int pendingCount();
    // The renderer takes the requests of the frame it just drew.
    static std::vector<std::string> TakePending();

    // Writes `rgba` (width * height * 4 bytes, rows from the top) to `path`, creating missing
    // folders. Logs and returns false when it cannot.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace hf
