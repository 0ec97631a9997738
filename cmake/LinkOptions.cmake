# How our shared objects are linked. Every process that shows a panel loads
# the kit and the bundles' modules, so the dynamic loader's work on them and
# the pages they bring are paid on every print dialog.
#
# -Bsymbolic-functions: a call from one of our shared objects to a function
# it defines itself binds inside the object at link time instead of through
# a symbol lookup when the object is loaded or first calls it. Only functions
# bind early; data (type information, vtables, static members, the guards of
# function-local statics) keeps binding through the loader, so that one
# definition serves the whole process and `dynamic_cast` across bundles keeps
# working. Our executables and modules are position independent, so a
# function's address is the same whichever object takes it.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
endif()
