# The content with three faults for the waves: the first Fungi wave renamed (so level 3 has none),
# the huge bird's stronger form 1061 and the frost imp 602 (a downgrade target) without rows, and
# the big sporeling's template without its capsule collider. The content check must name each.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
set(tables "${WORK}/bundles/configs_tables")
file(READ "${tables}/RLevelData.csv" levels)
string(REPLACE "FungiL3W1," "FungiL3W9," levels "${levels}")
file(WRITE "${tables}/RLevelData.csv" "${levels}")
file(STRINGS "${tables}/RUnitData.csv" units)
set(kept "")
foreach(row IN LISTS units)
    if(NOT row MATCHES "^(1061|602),")
        string(APPEND kept "${row}\n")
    endif()
endforeach()
file(WRITE "${tables}/RUnitData.csv" "${kept}")
file(WRITE "${WORK}/bundles/prefabs_units/BigSporeling.prefab.json"
     [[{"name": "BigSporeling", "layer": "RUnit", "components": [{"component": "RNPC"}, {"component": "BehaviourTreeOwner"}]}]])
execute_process(COMMAND "${WRITER}" "${WORK}" OUTPUT_QUIET RESULT_VARIABLE written)
if(NOT written EQUAL 0)
    message(FATAL_ERROR "the manifest could not be written")
endif()
execute_process(COMMAND "${CHECK}" --content-dir "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(result EQUAL 0)
    message(FATAL_ERROR "the content check passed:\n${out}")
endif()
foreach(expected
        "waves: no first wave FungiL3W1"
        "waves: unit 1061 (the stronger form of a boss of NightL1W5) has no row"
        "waves: unit 602 (of the flow level's up- and downgrades) has no row"
        [[waves: unit 461 (of the flow level's up- and downgrades): its template "BigSporeling" has no capsule collider at its root]])
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "not reported: ${expected}\n${out}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
