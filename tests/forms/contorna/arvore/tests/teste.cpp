// A test program that tests nothing: what counts is what its build links.
int main() { return 0; }
