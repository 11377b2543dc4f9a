// The target that compiles a precompiled header set once, for every target that reuses it.
