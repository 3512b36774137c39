// The resource library's objects carry the compiled-in files; this unit only gives the archive a member.
namespace vistrel::resources {
int libraryAnchor() { return 0; }
}
