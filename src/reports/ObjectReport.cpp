/*
 * Renders the objects document. RenderObjectReport scans the record lines once into a layout.
 * Then, for each list entry in list order, it reads the record, converts it to the editor's form,
 * applies the panel fill and appends one block. AppendObjectBlock writes the fields every object
 * shares and hands the four values to AppendPanelLines, which picks its lines by the item type's
 * name. The list texts are built once and passed down so that a container's key can be named from
 * them. An entry whose record cannot be found or read gives no block.
 */
#include "reports/ObjectReport.h"

#include "object/ObjectFormat.h"
#include "object/ObjectPanels.h"
#include "store/FatalError.h"

namespace quarven {

namespace {

// What the panel control called name shows for the object.
std::string shown(const char* name, const ObjectForm& object, const DefTable& defs) {
    // When no control has this name, the result is an empty string, so the label is printed with
    // nothing after it and nothing fails.
    const PanelControl* control = FindPanelControl(name);
    return control == nullptr ? std::string() : ShownText(*control, object, defs);
}

// Scroll and potion panels use this: values[0] is the level, and the three spell controls are the
// prefix followed by 1 to 3, so the second line reads the control "ScrollSpell2".
void appendSpellLines(ReportText& out, const ObjectForm& object, const DefTable& defs, const char* prefix) {
    out.line("Level of spells: " + object.values[0]);
    for (int n = 1; n <= 3; ++n) {
        const std::string control = prefix + std::to_string(n);
        out.line("Spell #" + std::to_string(n) + ": " + shown(control.c_str(), object, defs));
    }
}

// Wand and staff panels share this layout: values[0] is the level, values[1] the maximum charges
// and values[2] the current charges.
void appendChargeLines(ReportText& out, const ObjectForm& object, const DefTable& defs, const char* spell) {
    out.line("Level of spell: " + object.values[0]);
    out.line("Spell: " + shown(spell, object, defs));
    out.line("Max Charges: " + object.values[1]);
    out.line("Current Charges: " + object.values[2]);
}

// Only each entry's text is kept, in list order; ShowContainerKey is given these texts to name a
// container's key.
std::vector<std::string> listTexts(const std::vector<ListEntry>& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const ListEntry& entry : list) {
        texts.push_back(entry.text);
    }
    return texts;
}

} // namespace

// Types are compared by their exact names, and an unmatched type appends nothing. The branches
// index v directly up to v[3], so values must hold four entries.
void AppendPanelLines(ReportText& out, const ObjectForm& object, const DefTable& defs,
                      const std::vector<std::string>& objectList) {
    const std::string& type = object.typeName;
    const auto& v = object.values;
    if (type == "Light") {
        out.line("Hours(-1 is unlimited): " + v[2]);
    } else if (type == "Scroll") {
        appendSpellLines(out, object, defs, "ScrollSpell");
    } else if (type == "Wand") {
        appendChargeLines(out, object, defs, "WandSpell");
    } else if (type == "Staff") {
        appendChargeLines(out, object, defs, "StaffSpell");
    } else if (type == "Weapon") {
        // Weapon dice are v[1] for the count and v[2] for the sides; for example, "2" and "6" give
        // "Damage Dice: 2d6".
        out.line("Damage Dice: " + v[1] + "d" + v[2]);
        out.line("Weapon Type: " + shown("WeaponType", object, defs));
        out.line("Weapon Flags: " + shown("WeaponMagic", object, defs));
        out.line("Action Description: " + shown("WeaponAction", object, defs));
    } else if (type == "Fireweapon") {
        out.line("Fire weapon number: " + v[0]);
        out.line("Number of shots left: " + v[1]);
        out.line("Damage Dice: " + v[2] + "d" + v[3]);
    } else if (type == "Missile") {
        out.line("Damage Dice: " + v[1] + "d" + v[2]);
    } else if (type == "Armor") {
        out.line("AC: " + v[0]);
    } else if (type == "Potion") {
        appendSpellLines(out, object, defs, "PotionSpell");
    } else if (type == "Container") {
        out.line("Max Weight: " + v[0]);
        out.line("Container Flags: " + CleanText(shown("ConFlags", object, defs)));
        // ShowContainerKey reads the key number in v[2] against the object list. Lines are written
        // only when the view says the container is lockable.
        const ContainerKeyView key = ShowContainerKey(v[2], objectList);
        if (key.lockable) {
            out.line("Lockable");
            const std::string& chosen = key.choices[static_cast<std::size_t>(key.chosen)];
            // When the chosen entry is kKeyNotInList, the view's text is printed as a key number;
            // otherwise the chosen list text is printed as the key.
            if (chosen == kKeyNotInList) {
                out.line("Key number: " + key.text);
            } else {
                out.line("Key : " + chosen);
            }
        }
    } else if (type == "Drink Container") {
        out.line("Max drink Units: " + v[0]);
        out.line("Current drink Units: " + v[1]);
        out.line("Drink Type: " + shown("Liquid", object, defs));
        // PoisonTicked decides from v[3] whether the poison line appears, for drink containers
        // here and for food below.
        if (PoisonTicked(v[3])) {
            out.line("Drink is Poisoned");
        }
    } else if (type == "Key") {
        out.line("Key type: " + v[0]);
    } else if (type == "Food") {
        out.line("Hours food will fill your stomach: " + v[0]);
        if (PoisonTicked(v[3])) {
            out.line("Food is poisoned.");
        }
    } else if (type == "Money") {
        out.line("Number of coins: " + v[0]);
    } else if (type == "Buller") {
        out.line("Amo if for weapon number: " + v[2]);
        out.line("Number or rounds: " + v[3]);
    }
}

void AppendObjectBlock(ReportText& out, const ObjectForm& object, const DefTable& defs,
                       const std::vector<std::string>& objectList) {
    // Each block opens with an empty line, a rule of 80 stars and another empty line, which
    // separates consecutive objects.
    out.line("");
    out.rule('*', 80);
    out.line("");
    out.line("Object Number: " + object.number);
    out.line("Key words: " + object.keywords);
    out.line("Short Description: " + object.shortDescription);
    // WindowText joins the description's lines with CR LF, so a multi-line description takes as
    // many lines of the document.
    out.line("Long Description: " + WindowText(object.longDescription));
    out.line("Item Type: " + object.typeName);
    out.line("Item Affect: " + CleanText(object.affectNames));
    out.line("Take/Wear: " + CleanText(object.wearNames));
    out.line("Set Bits: " + CleanText(object.setCharNames));
    // Weight, value and rent share one line in fixed columns. The weight text is padded to 20
    // characters, and the weight plus value text is padded to 40. For example, "Weight: 5" gets 11
    // blanks, so "Value:" starts at column 21. A text already longer than its width is kept as it
    // is and pushes the next field right.
    out.line(PadTo(PadTo("Weight: " + object.weight, 20) + "Value: " + object.value, 40) +
             "Rent: " + object.rent);
    out.line("Load Rate: " + object.loadRate + "%");
    if (object.decays) {
        out.line("Decay in " + object.decayTimer + " ticks");
    }
    for (const ApplySlot& apply : object.applies) {
        // Apply slots whose location is "None" are skipped.
        if (apply.location != "None") {
            out.line("Affact: " + apply.location + " by " + apply.modifier);
        }
    }
    AppendPanelLines(out, object, defs, objectList);
}

std::optional<std::string> RenderObjectReport(const RecordSource& objects, const DefTable& defs) {
    // An empty list gives nullopt, which WriteReportFile turns into NoRecords without making a
    // file.
    if (objects.list.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> objectList = listTexts(objects.list);
    ReportText out;
    // The records are found once for the whole document, each as ReadObject finds it.
    const RecordLayout layout = ScanRecords(objects.lines, SkipObject);
    for (const ListEntry& entry : objects.list) {
        // Records are looked up by entry number in the layout scanned once above. A missing span
        // or an unreadable record skips that entry.
        const RecordSpan* span = layout.find(objects.lines, entry.number);
        const std::optional<ObjectRecord> record =
            span != nullptr ? ReadObjectAt(objects.lines, *span) : std::optional<ObjectRecord>();
        if (!record) {
            continue;
        }
        // As the object editor loads an object: its names, then its panel's view of the values.
        ObjectForm object = ToObjectForm(*record, defs);
        // The order matters: ToObjectForm fills the names first, then ApplyPanelFill sets the
        // panel's view of the values, which AppendObjectBlock expects.
        ApplyPanelFill(object, defs);
        AppendObjectBlock(out, object, defs, objectList);
    }
    return out.take();
}

// Rendering runs against defs.Snapshot(). A FatalError thrown while rendering comes back as a
// Failed result carrying its message, just as a write failure does inside WriteReportFile.
ReportResult WriteObjectReport(const std::string& path, const RecordSource& objects, const DefTable& defs) {
    try {
        return WriteReportFile(path, RenderObjectReport(objects, defs.Snapshot()));
    } catch (const FatalError& error) {
        return FailedReport(path, error.what());
    }
}

} // namespace quarven
