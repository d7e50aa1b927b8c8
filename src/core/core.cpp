// The core library; its classes arrive with the issues that build them.
namespace rova::core {
int libraryAnchor() { return 0; }
} // namespace rova::core
