// The launcher: host options, the machine, its drives, a frontend, the program.
int main() { return 0; }
