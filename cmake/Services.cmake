# Link settings and build settings of the services and feedback layers.

# The ciphers of saved data. Changing a value makes data saved under the old one
# unreadable, so these stay as they are for every released build.
set(DS_PREFS_CIPHER_PASS "Qm7TzLx2Rb9NcVh4Wk8PdYs3" CACHE STRING "Password of the enciphered preference entries")
set(DS_PREFS_CIPHER_SALT "Hj5GwKe8Tn2XqBf6Mv9LcZr4" CACHE STRING "Salt of the enciphered preference entries")
set(DS_OBJECT_STORAGE_CIPHER_PASS "7q-Rmd%ZPa!tv2Xe+hWu" CACHE STRING "Password of the enciphered object files")

# Only the one file that hands the values out sees them.
set_source_files_properties(${CMAKE_SOURCE_DIR}/services/app/CipherSettings.cpp PROPERTIES COMPILE_DEFINITIONS
  "DS_PREFS_CIPHER_PASS=\"${DS_PREFS_CIPHER_PASS}\";DS_PREFS_CIPHER_SALT=\"${DS_PREFS_CIPHER_SALT}\";DS_OBJECT_STORAGE_CIPHER_PASS=\"${DS_OBJECT_STORAGE_CIPHER_PASS}\"")
