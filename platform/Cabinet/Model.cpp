/*
 * Builds the model of the project store from XML text held in the code, so no model file has to be
 * found at run time. Projects own layouts and layouts own columns, each link being declared from
 * both ends.
 */
#include "Model.h"

#include <Persistence/model/ModelSource.h>

namespace Cabinet {

Persistence::ModelRef makeModel()
{
    // Cascade runs downwards and Nullify upwards: deleting a project takes its layouts and their
    // columns along, while deleting a column leaves its layout in place. Only "columns" is
    // ordered, so layouts come in no promised sequence. The keys must match the strings that the
    // record classes pass to value() and setValue().
    return Persistence::modelFromSourceText(R"(<model>
  <entity name="SBProject">
    <attribute name="id" optional="YES" attributeType="UUID"/>
    <attribute name="title" optional="YES" attributeType="String"/>
    <attribute name="modelUrl" optional="YES" attributeType="URI"/>
    <attribute name="relativeModelPath" optional="YES" attributeType="String"/>
    <attribute name="storeUrl" optional="YES" attributeType="URI"/>
    <relationship name="columnLayouts" optional="YES" toMany="YES" deletionRule="Cascade"
        destinationEntity="SBColumnLayout" inverseName="project" inverseEntity="SBColumnLayout"/>
  </entity>
  <entity name="SBColumnLayout">
    <attribute name="viewName" optional="YES" attributeType="String"/>
    <relationship name="project" optional="YES" maxCount="1" deletionRule="Nullify"
        destinationEntity="SBProject" inverseName="columnLayouts" inverseEntity="SBProject"/>
    <relationship name="columns" optional="YES" toMany="YES" ordered="YES" deletionRule="Cascade"
        destinationEntity="SBColumn" inverseName="layout" inverseEntity="SBColumn"/>
  </entity>
  <entity name="SBColumn">
    <attribute name="identifier" optional="YES" attributeType="String"/>
    <attribute name="width" optional="YES" attributeType="Double" defaultValueString="0"/>
    <attribute name="isHidden" optional="YES" attributeType="Boolean" defaultValueString="NO"/>
    <relationship name="layout" optional="YES" maxCount="1" deletionRule="Nullify"
        destinationEntity="SBColumnLayout" inverseName="columns" inverseEntity="SBColumnLayout"/>
  </entity>
</model>)");
}

} // namespace Cabinet
