// Anchors the view library until the game view's sources join it.
namespace vistrel::view {
int libraryAnchor() { return 0; }
}
