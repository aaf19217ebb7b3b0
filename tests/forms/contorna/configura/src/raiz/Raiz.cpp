// Routines without widgets.
int raiz() { return 0; }
