// The export library; its classes arrive with the issues that build them.
namespace rova::exporting {
int libraryAnchor() { return 0; }
} // namespace rova::exporting
