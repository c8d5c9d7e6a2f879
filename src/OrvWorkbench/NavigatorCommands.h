/*
 * Forwards each editing command to whatever GraphController navigator() returns. A class that
 * holds a navigator gets the whole set of commands by implementing that one accessor, as EditorVC
 * does by returning its content controller's graph.
 */
#pragma once

#include <OrvUIGraph/GraphController.h>

namespace OrvWorkbench {

/// The commands that a controller only passes on to the navigator inside it.
class NavigatorCommands {
public:
    virtual ~NavigatorCommands() = default;

    // Asked anew for each command, so nothing is cached here. The result is a reference, so a
    // navigator has to exist whenever a command is called.
    virtual OrvUIGraph::GraphController& navigator() = 0;

    void refresh() { navigator().refresh(); }
    void insertObject() { navigator().insertObject(); }
    void deleteObjects() { navigator().deleteObjects(); }

    void onEntityInsertObject() { navigator().onEntityInsertObject(); }
    void onEntityDeleteObject() { navigator().onEntityDeleteObject(); }
    void onToManyCreateAndAssignObject() { navigator().onToManyCreateAndAssignObject(); }
    void onToManyAssignExistingObject() { navigator().onToManyAssignExistingObject(); }
    void onToManyDeleteObjects() { navigator().onToManyDeleteObjects(); }
    void onToManyUnassignObjects() { navigator().onToManyUnassignObjects(); }
    void onToOneCreateAndAssignObject() { navigator().onToOneCreateAndAssignObject(); }
    void onToOneAssignExistingObject() { navigator().onToOneAssignExistingObject(); }
    void onToOneDeleteObject() { navigator().onToOneDeleteObject(); }
    void onToOneUnassignObject() { navigator().onToOneUnassignObject(); }
};

} // namespace OrvWorkbench
