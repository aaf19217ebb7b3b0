// A program without widgets (a local server).
int main() { return 0; }
