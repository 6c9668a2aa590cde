// A library for the loader to inject: it only has to load.
extern "C" {
int injectionProbe = 1;
}
