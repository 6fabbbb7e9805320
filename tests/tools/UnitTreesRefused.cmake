# The content with two faults in the units' trees: the statue's tree needs a weapon the statue
# lacks, and the wood decoy's tree is missing. The content check must fail and name both.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
set(trees "${WORK}/bundles/configs_behaviour/trees")
file(WRITE "${trees}/PlayerMoaiStatue.json"
     [[{"root": {"type": "Sequencer", "children": [{"type": "Condition", "task": "CheckIsDead"},
                                                  {"type": "Action", "task": "ActionTowerAttackForward"}]}}]])
file(REMOVE "${trees}/PlayerWoodDummy.json")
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
        [[Tree "PlayerMoaiStatue" refused for "MoaiStatue": node "root/1" (ActionTowerAttackForward): the unit holds no weapon]]
        "unit trees: unit 10111 (MoaiStatue) runs no behaviour tree"
        "unit trees: unit 10003 (WoodDummy) runs no behaviour tree")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "not reported: ${expected}\n${out}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
