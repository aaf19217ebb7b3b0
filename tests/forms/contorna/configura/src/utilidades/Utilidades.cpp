// Routines without widgets.
int utilidades() { return 0; }
