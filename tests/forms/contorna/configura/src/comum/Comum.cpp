// Shared routines without widgets.
int comum() { return 0; }
