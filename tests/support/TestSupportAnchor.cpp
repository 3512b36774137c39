// Keeps the bench library non-empty while it has no other member.
namespace vistrel::testsupport {
int libraryAnchor() { return 0; }
}
