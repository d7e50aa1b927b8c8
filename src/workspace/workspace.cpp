// The workspace library; its classes arrive with the issues that build them.
namespace rova::workspace {
int libraryAnchor() { return 0; }
} // namespace rova::workspace
