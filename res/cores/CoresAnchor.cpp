// The resource object file alone makes no library for every generator; this empty unit gives it a source.
