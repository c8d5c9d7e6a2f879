#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// The properties that the keys name, if the store can compare them all.
std::optional<std::vector<SortTerm>> comparableTerms(ObjectGraph& graph, const NSEntityDescription* entity,
                                                     const QStringList& keys);

/// For each of the objects whose values for the terms other objects of the entity share, those others. Of the changed
/// objects, only the given ones and the candidates are compared when there are candidates. Throws an NSError.
std::unordered_map<ObjectRef, ObjectList> findEqualValues(ObjectGraph& graph, const std::vector<ObjectRef>& objects,
                                                          const NSEntityDescription* entity,
                                                          const std::vector<SortTerm>& terms,
                                                          const std::vector<ObjectRef>* changedCandidates = nullptr);
/// The same with candidates, for objects that hold their stored values for the terms. Only those whose values a
/// candidate holds, or several stored rows, can share them, so only those are compared. Throws an NSError.
std::unordered_map<ObjectRef, ObjectList>
findEqualStoredValues(ObjectGraph& graph, const std::vector<ObjectRef>& objects, const NSEntityDescription* entity,
                      const std::vector<SortTerm>& terms, const std::vector<ObjectRef>& changedCandidates);

/// For each attribute, whether the saved objects of the list that have no unsaved changes hold one value there in the
/// store. Nothing when the store cannot tell. Throws an NSError.
std::optional<std::vector<bool>> storedValuesAgree(ObjectGraph& graph, const ObjectList& objects,
                                                   const std::vector<const NSAttributeDescription*>& attributes);

} // namespace Persistence
