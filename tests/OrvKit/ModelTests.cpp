/*
 * Checks models that do not come straight from source text: a rewritten copy that does without the
 * application's classes and transformers, and a model built in code. Both are compared with a
 * parsed model by their entity version hashes, because Core Data matches a store to a model by
 * these. A rewrite that changed them would leave existing stores unopenable.
 */
#include <OrvKit/NSEntityDescription+Lookup.h>
#include <OrvKit/NSManagedObjectModel+Builders.h>
#include <OrvKit/NSManagedObjectModel+Rewrite.h>
#include <Persistence/model/ModelSource.h>
#include <Persistence/model/NSValueTransformer.h>
#include <support/base/Printing.h>

#include <gmock/gmock.h>

using OrvKit::attributeNamed;
using OrvKit::BidirectionalRelationship;
using OrvKit::entityNamed;
using OrvKit::makeAttribute;
using OrvKit::makeEntity;
using OrvKit::makeModel;
using OrvKit::makeRelationship;
using OrvKit::Optionality;
using OrvKit::relationshipNamed;
using OrvKit::transformedManagedObjectModel;
using Persistence::modelFromSourceText;
using Persistence::NSAttributeType;
using Persistence::NSValueTransformer;
using Persistence::Value;

TEST(ModelRewrite, MakesACopyThatNeedsNothingOfItsApplication)
{
    // The four attributes are the four cases of the rewrite: a transformer of the application's
    // own is replaced, a standard one stays, a missing one stays missing, and a name on an
    // attribute that is not transformable is left alone.
    const auto original = modelFromSourceText(R"(<model>
        <entity name="Person" representedClassName="App.Person">
            <attribute name="own" attributeType="Transformable" valueTransformerName="ColourTransformer"/>
            <attribute name="standard" attributeType="Transformable" valueTransformerName="NSSecureUnarchiveFromData"/>
            <attribute name="unnamed" attributeType="Transformable"/>
            <attribute name="text" attributeType="String" valueTransformerName="ColourTransformer"/>
        </entity>
        <entity name="Employee" parentEntity="Person" representedClassName="App.Employee"/>
    </model>)");
    const auto model = transformedManagedObjectModel(*original);

    // Looking through the subentity shows that inherited attributes are rewritten too.
    const auto* employee = entityNamed(*model, "Employee");
    EXPECT_EQ(employee->managedObjectClassName(), "NSManagedObject");
    EXPECT_EQ(attributeNamed(employee, "own")->valueTransformerName(), "OrvBinaryDataValueTransformer");
    EXPECT_EQ(attributeNamed(employee, "standard")->valueTransformerName(), "NSSecureUnarchiveFromData");
    EXPECT_EQ(attributeNamed(employee, "unnamed")->valueTransformerName(), std::nullopt);
    EXPECT_EQ(attributeNamed(employee, "text")->valueTransformerName(), "ColourTransformer");
    // Four properties under each of two entities make eight. An inherited property has a key for
    // the subentity as well, as the next line shows.
    EXPECT_EQ(model->localizationDictionary().size(), 8);
    EXPECT_EQ(model->localizationDictionary().at("//Property/text/Entity/Employee"), "text");
    // The class names and a transformer differ by now, but the hashes must not.
    EXPECT_EQ(model->entityVersionHashesByName(), original->entityVersionHashesByName());

    // The rewrite works on a copy, so the original keeps its class and transformer names.
    const auto* person = entityNamed(*original, "Person");
    EXPECT_EQ(person->managedObjectClassName(), "App.Person");
    EXPECT_EQ(attributeNamed(person, "own")->valueTransformerName(), "ColourTransformer");

    // Bytes pass through unchanged, and a value that is not bytes, such as text, becomes an empty
    // value.
    const auto transformer = NSValueTransformer::valueTransformerForName("OrvBinaryDataValueTransformer");
    EXPECT_EQ(transformer->reverseTransformedValue(QByteArray("bytes")), Value(QByteArray("bytes")));
    EXPECT_EQ(transformer->transformedValue("text"), Value());
}

TEST(ModelBuilders, BuildTheSameModelAsItsSource)
{
    // Made first, because a parent entity takes its subentities when it is built.
    const auto manager = makeEntity("Manager", {}, {});
    const auto employee =
        makeEntity("Employee", {manager}, {makeAttribute("name", NSAttributeType::String, Optionality::Required)});
    const auto department = makeEntity("Department", {}, {});
    makeRelationship(*employee, BidirectionalRelationship::ManyToOne, "department", *department, "employees");
    // Both ends lie on the same entity. The pair holds the named relationship first and its
    // inverse second: mentees to many, mentor to one.
    const auto [mentees, mentor] =
        makeRelationship(*employee, BidirectionalRelationship::OneToMany, "mentees", *employee, "mentor");

    // Optionality is part of a version hash, so it has to agree: relationships made by the builder
    // are optional, while the name is required and therefore has no optional mark.
    const auto source = modelFromSourceText(R"(<model>
        <entity name="Employee">
            <attribute name="name" attributeType="String"/>
            <relationship name="department" optional="YES" destinationEntity="Department" inverseName="employees"/>
            <relationship name="mentees" optional="YES" toMany="YES" destinationEntity="Employee" inverseName="mentor"/>
            <relationship name="mentor" optional="YES" destinationEntity="Employee" inverseName="mentees"/>
        </entity>
        <entity name="Manager" parentEntity="Employee"/>
        <entity name="Department">
            <relationship name="employees" optional="YES" toMany="YES" destinationEntity="Employee"
                          inverseName="department"/>
        </entity>
    </model>)");
    // The manager is not passed, but must come along with its parent, or the two maps would differ
    // by an entry.
    EXPECT_EQ(makeModel(employee, department)->entityVersionHashesByName(), source->entityVersionHashesByName());
    // Properties keep the order in which they were made: name, department, mentees, mentor.
    EXPECT_THAT(employee->properties(), testing::ElementsAre(testing::_, testing::_, mentees.get(), mentor.get()));
    // The subentity gives the very relationship of its parent, though it was added after the
    // subentity had been made.
    EXPECT_EQ(relationshipNamed(manager.get(), "mentor"), mentor.get());
    // The name exists, but as a relationship. The lookup ends the process, which is why this runs
    // as a death test.
    EXPECT_DEATH(attributeNamed(employee.get(), "mentor"), "no attribute named mentor");
}
