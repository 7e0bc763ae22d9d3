# Build settings: pass phrases and the online service's default address.
# Data written with one value of a pass phrase is readable only by builds with the same value.

set(QP2_PHRASE_DATA_FILE "AFzNkTdAa6NeBQpqIKVlAjdYgM1V14en" CACHE STRING "Pass phrase (32 characters): versioned data files")
set(QP2_PHRASE_OWN_PACKET_INDEX "WZyD2fpxIzk1hXUqllDcMru7bdmztMzi" CACHE STRING "Pass phrase (32 characters): index of the game's own packets")
set(QP2_PHRASE_CUSTOM_PACKET_INDEX "L59saLCyhRIocZf1EfDkxaDgidn5gyMB1ts" CACHE STRING "Pass phrase (35 characters): index of custom packets")
set(QP2_PHRASE_OWN_PACKET_DATA "BvqSlewhntKeVCwRyMfxxnmyCPeipb" CACHE STRING "Pass phrase (30 characters): file data in the game's own packets")
set(QP2_PHRASE_CUSTOM_PACKET_DATA "XHw6RvEmGBaHxdx8rJiDziEEbE3KtChfLuBKM3YJ" CACHE STRING "Pass phrase (40 characters): file data in custom packets")
set(QP2_PHRASE_SETTINGS_PASSWORD "dE57RSPP4mX8OTIto39UWT6p4jwonK1IH92L3j" CACHE STRING "Pass phrase (38 characters): passwords stored with the settings")
set(QP2_PHRASE_STATISTICS "2oOMZXQFuWzoCIntGZbKL9apSDt1LGkOCFDjDMivK3" CACHE STRING "Pass phrase (42 characters): profile statistics files")
set(QP2_PHRASE_RESULT "c65HUFcrc5yznuwYCgrdM9SFwyoNO1mHVBexLM" CACHE STRING "Pass phrase (38 characters): results sent to the online service (shared with the service)")
set(QP2_DEFAULT_SERVER "service.quelpin.invalid/q2" CACHE STRING "Default host and path of the online service")

configure_file("${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in" "${CMAKE_BINARY_DIR}/generated/build_settings.h" @ONLY)
