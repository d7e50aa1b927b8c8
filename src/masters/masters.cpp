// The masters library; its classes arrive with the issues that build them.
namespace rova::masters {
int libraryAnchor() { return 0; }
} // namespace rova::masters
