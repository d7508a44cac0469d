// The host's factory without its services, for the reload test's thread
// sanitizer build: the dictionaries under test ask the host for nothing but
// its log sink, which the factory holds itself.
namespace kvhost {
void RegisterBuiltinHostServices() {}
}  // namespace kvhost
