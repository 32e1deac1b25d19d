// An empty file: its target only compiles the precompiled headers others reuse.
