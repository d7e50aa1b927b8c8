// The printing library; its classes arrive with the issues that build them.
namespace rova::printing {
int libraryAnchor() { return 0; }
} // namespace rova::printing
