// A shared library that loads but is no engine: it exports no RegisterImplementation.
extern "C" int NotAnEngine() { return 1; }
