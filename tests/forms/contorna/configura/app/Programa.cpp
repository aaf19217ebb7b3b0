/*
 * Returns 0 at once; it includes a widget header but creates no widget.
 */
#include <QWidget>

int main() { return 0; }
