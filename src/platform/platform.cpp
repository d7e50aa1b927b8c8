// The platform library; its parts live in the subfolders.
namespace rova::platform {
int libraryAnchor() { return 0; }
} // namespace rova::platform
