// The system's calls that change folders, as the test program makes them: each one is counted
// as a step of LimitedDisk (where a test asked for it, LimitedDisk::countFolderChanges) before
// the system's own call is made, so a test can kill the process at any of them. Defined here,
// in the test program, they stand in front of the C library's for the program's code and the
// libraries it loads. No header that declares them is read here: its declarations would not
// match these in their noexcept clauses.

#include <dlfcn.h>

namespace {

/// The C library's own `name`.
template <typename Function> Function systemCall(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using Mode = unsigned int;

} // namespace

namespace rova::test {

// Counts the change as a step of LimitedDisk where a test asked for it (limiteddisk.cpp).
void folderChangeMade();

// Called by LimitedDisk::countFolderChanges, so that a test program that counts them holds the
// calls below.
bool folderCallsStandInFront()
{
    return true;
}

} // namespace rova::test

extern "C" {

int rename(const char* from, const char* to)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(const char*, const char*)>("rename");
    return call(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(int, const char*, int, const char*)>("renameat");
    return call(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    rova::test::folderChangeMade();
    static const auto call
        = systemCall<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return call(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(const char*, const char*)>("link");
    return call(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(int, const char*, int, const char*, int)>("linkat");
    return call(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(const char*)>("unlink");
    return call(path);
}

int unlinkat(int folder, const char* path, int flags)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(int, const char*, int)>("unlinkat");
    return call(folder, path, flags);
}

int mkdir(const char* path, Mode mode)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(const char*, Mode)>("mkdir");
    return call(path, mode);
}

int rmdir(const char* path)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(const char*)>("rmdir");
    return call(path);
}

int fsync(int file)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(int)>("fsync");
    return call(file);
}

int fdatasync(int file)
{
    rova::test::folderChangeMade();
    static const auto call = systemCall<int (*)(int)>("fdatasync");
    return call(file);
}

} // extern "C"
