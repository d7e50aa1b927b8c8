// The estimate_files library; its classes arrive with the issues that build them.
namespace rova::estimate_files {
int libraryAnchor() { return 0; }
} // namespace rova::estimate_files
