# A fresh build spends most of its processor time parsing Qt's headers, once
# for every source. Each Qt library of ours is therefore compiled as one
# source, which parses them once. Precompiled Qt headers were tried and kept
# nothing: loading their image cost the kernel as much as the parse it spared.
# The sources of one library then share a translation unit, so the names in
# their anonymous namespaces must differ. A unit never spans two folders, so
# the layers hold as before.
option(QUELMAR_UNITY "Compile each Qt library as one source (OFF: one unit per file, for editing one file often)" ON)

# quelmar_unity(<target>)
function(quelmar_unity target)
  if(QUELMAR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()
