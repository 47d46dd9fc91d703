# Shared compile settings for every target of ours.
add_library(rt_options INTERFACE)
target_compile_options(rt_options INTERFACE -Wall -Wextra)
if(RAILTOP_SANITIZE)
  target_compile_options(rt_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(rt_options INTERFACE -fsanitize=address,undefined)
endif()
