// The register-info manager's life: one instance while the library is loaded, destroyed when it
// is unloaded. The suite loads a client of the exported slot classes at run time (dlopen or
// LoadLibrary), which brings the deliverable library with it, and unloads both again; every
// allocation the manager held is back once the library is gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "jov_mem/jov_mem.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace {

using REQUEST = int (*)(uint32_t first_gid, int count, void** manager);

#if defined(_WIN32)
using LIBRARY = HMODULE;
LIBRARY load_client() { return LoadLibraryA(ZEP_ZOLP_CLIENT_LIBRARY); }
REQUEST request_of(LIBRARY client) {
  return reinterpret_cast<REQUEST>(reinterpret_cast<void*>(GetProcAddress(client, "zep_zolp_client_request")));
}
bool unload(LIBRARY client) { return FreeLibrary(client) != 0; }
bool library_loaded() { return GetModuleHandleA(ZEP_LIBRARY) != nullptr; }
#else
using LIBRARY = void*;
LIBRARY load_client() { return dlopen(ZEP_ZOLP_CLIENT_LIBRARY, RTLD_NOW | RTLD_LOCAL); }
REQUEST request_of(LIBRARY client) { return reinterpret_cast<REQUEST>(dlsym(client, "zep_zolp_client_request")); }
bool unload(LIBRARY client) { return dlclose(client) == 0; }
bool library_loaded() {
  void* library = dlopen(ZEP_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}
#endif

TEST(ZolpUnload, TheManagerLivesUntilTheLibraryIsUnloaded) {
  ASSERT_FALSE(library_loaded());
  const uint64_t live_before = mem_live_count();
  LIBRARY client = load_client();
  ASSERT_NE(client, nullptr);
  REQUEST request = request_of(client);
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(library_loaded());
  EXPECT_TRUE(mem_is_module_registered("ZEP"));

  void* first = nullptr;
  void* second = nullptr;
  EXPECT_EQ(request(5000, 3, &first), 4);   // three routing elements and the buried register
  EXPECT_EQ(request(5003, 2, &second), 6);  // the same buried slot again keeps its request
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_GT(mem_live_count(), live_before);  // the requests outlive the calls

  ASSERT_TRUE(unload(client));
  EXPECT_FALSE(library_loaded());
  EXPECT_FALSE(mem_is_module_registered("ZEP"));
  EXPECT_EQ(mem_live_count(), live_before);

  // Loaded again, the library starts with a new, empty manager.
  client = load_client();
  ASSERT_NE(client, nullptr);
  request = request_of(client);
  ASSERT_NE(request, nullptr);
  void* again = nullptr;
  EXPECT_EQ(request(5000, 0, &again), 1);
  ASSERT_TRUE(unload(client));
  EXPECT_FALSE(library_loaded());
  EXPECT_EQ(mem_live_count(), live_before);
}

}  // namespace
