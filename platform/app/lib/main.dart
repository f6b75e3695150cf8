// The stand-in engine plays Orvik's Dart side; this is only the entry point the tool compiles.
void main(List<String> args) {}
