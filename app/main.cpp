// The program entry: it reads no arguments.
int main() { return 0; }
