#pragma once
// A temporary folder that is removed with everything in it at the end of a test.
#include <filesystem>
#include <string>

namespace ppdetest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file below the folder (creating folders on the way) and answers its path.
    std::string write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace ppdetest
