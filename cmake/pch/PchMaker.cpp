// The precompiled-header makers compile this empty unit; their .gch is what the other targets use.
