/*
 * Declares the keys through which the program reaches one numbered list of texts, from actor names
 * and element names to report formats and compare messages. The strings are only declared here;
 * each is defined once in OVAdditionalStrings.cpp, and every including file shares that object.
 * The number in a reserved name is its index, so the index of a named string follows by counting
 * from the nearest reserved one: eighteen strings stand between Reserved0 and Reserved19, at 1 to
 * 18. The order of the definitions, the entries of the resource list and the count have to change
 * together.
 */
#pragma once

#include "OVStringResourceID.h"

// The identifiers of the "Additional Strings" texts, ("Additional Strings", 0)
// to ("Additional Strings", 443). Each one's index is its place in the
// declaration order in OVAdditionalStrings.cpp, so an identifier is never
// removed or moved: the reserved ones hold their places. The texts are the
// entries of the resource list "Additional Strings" (Additional Strings.txt).

inline constexpr int kAdditionalStringCount = 444;

// Reserved.
extern const OVStringResourceID kAdditionalReserved0Str;

// Default actors and their voices.
extern const OVStringResourceID kAdditionalActor1NameStr;  // default actor 1
// The ten names take indexes 1 to 10, so here the number in the name is also the index: this one
// is ("Additional Strings", 2). That no longer holds from the voice texts on.
extern const OVStringResourceID kAdditionalActor2NameStr;  // default actor 2
extern const OVStringResourceID kAdditionalActor3NameStr;  // default actor 3
extern const OVStringResourceID kAdditionalActor4NameStr;  // default actor 4
extern const OVStringResourceID kAdditionalActor5NameStr;  // default actor 5
extern const OVStringResourceID kAdditionalActor6NameStr;  // default actor 6
extern const OVStringResourceID kAdditionalActor7NameStr;  // default actor 7
extern const OVStringResourceID kAdditionalActor8NameStr;  // default actor 8
extern const OVStringResourceID kAdditionalActor9NameStr;  // default actor 9
extern const OVStringResourceID kAdditionalActor10NameStr; // default actor 10
// The voice texts take indexes 11 to 18, which is the voice number plus 10: voice 1 is 11 and
// voice 8 is 18. There are eight of them against ten actor names, so equal numbers cannot pair
// every actor with a voice of its own.
extern const OVStringResourceID kAdditionalVoice1TextStr;  // voice text of the default actors
extern const OVStringResourceID kAdditionalVoice2TextStr;  // voice text
extern const OVStringResourceID kAdditionalVoice3TextStr;  // voice text
extern const OVStringResourceID kAdditionalVoice4TextStr;  // voice text
extern const OVStringResourceID kAdditionalVoice5TextStr;  // voice text
extern const OVStringResourceID kAdditionalVoice6TextStr;  // voice text
extern const OVStringResourceID kAdditionalVoice7TextStr;  // voice text
// Index 18, directly before Reserved19. A ninth voice text inserted here would push every later
// string on by one, and each of those identifiers would then fetch its neighbour's text.
extern const OVStringResourceID kAdditionalVoice8TextStr;  // voice text

// Reserved.
extern const OVStringResourceID kAdditionalReserved19Str;
// Reserved19 to Reserved21 keep three places between the voice texts and the element names, which
// puts General at 22.
extern const OVStringResourceID kAdditionalReserved20Str;
extern const OVStringResourceID kAdditionalReserved21Str;

// Display names of the seven standard elements, in this order; files store
// them, so they match the stored names.
extern const OVStringResourceID
    kAdditionalGeneralElementNameStr; // General; also the base element type
// Index 23; the names run from General at 22 to Transition at 28. Because files hold these names,
// a reworded or translated text would no longer match the elements of scripts that are already
// saved.
extern const OVStringResourceID kAdditionalSceneHeadingElementNameStr;  // Scene Heading
extern const OVStringResourceID kAdditionalActionElementNameStr;        // Action
extern const OVStringResourceID kAdditionalCharacterElementNameStr;     // Character
extern const OVStringResourceID kAdditionalParentheticalElementNameStr; // Parenthetical
extern const OVStringResourceID kAdditionalDialogueElementNameStr;      // Dialogue
// Index 28, the last of the seven names: 22 for General plus six more. The order of the group is
// part of its meaning, so two names cannot trade places even though the total would stay the same.
extern const OVStringResourceID kAdditionalTransitionElementNameStr;    // Transition

// Reserved.
extern const OVStringResourceID kAdditionalReserved29Str;
// Reserved29 to Reserved32 are the four places between the last element name at 28 and the first
// tag at 33.
extern const OVStringResourceID kAdditionalReserved30Str;
extern const OVStringResourceID kAdditionalReserved31Str;
// Index 32 lies ten places after General, where a tag for General would fall if it had one. The
// tags begin with Scene Heading at 33 instead.
extern const OVStringResourceID kAdditionalReserved32Str;

// Upper-case tags of the element types; the plain-text import reads them.
extern const OVStringResourceID kAdditionalSceneHeadingTagStr;  // Scene Heading
// A tag's index is that of the matching display name plus 10: Action has its name at 24 and its
// tag at 34, Transition has 28 and 38. This works for six of the seven elements; for General, 22 +
// 10 gives the reserved place 32, so code that walks both groups has to leave General out.
extern const OVStringResourceID kAdditionalActionTagStr;        // Action
extern const OVStringResourceID kAdditionalCharacterTagStr;     // Character
extern const OVStringResourceID kAdditionalParentheticalTagStr; // Parenthetical
// Index 37, with the display name of the same element at 27. The two are separate entries, so
// editing one leaves the other as it was: the import depends on this text, stored files on the
// other.
extern const OVStringResourceID kAdditionalDialogueTagStr;      // Dialogue
extern const OVStringResourceID kAdditionalTransitionTagStr;    // Transition

// Reserved.
extern const OVStringResourceID kAdditionalReserved39Str;
// Reserved39 to Reserved114 hold 76 places (114 - 39 + 1) between the last tag at 38 and the first
// status line text at 115.
extern const OVStringResourceID kAdditionalReserved40Str;
extern const OVStringResourceID kAdditionalReserved41Str;
extern const OVStringResourceID kAdditionalReserved42Str;
extern const OVStringResourceID kAdditionalReserved43Str;
extern const OVStringResourceID kAdditionalReserved44Str;
extern const OVStringResourceID kAdditionalReserved45Str;
extern const OVStringResourceID kAdditionalReserved46Str;
extern const OVStringResourceID kAdditionalReserved47Str;
extern const OVStringResourceID kAdditionalReserved48Str;
extern const OVStringResourceID kAdditionalReserved49Str;
extern const OVStringResourceID kAdditionalReserved50Str;
extern const OVStringResourceID kAdditionalReserved51Str;
extern const OVStringResourceID kAdditionalReserved52Str;
extern const OVStringResourceID kAdditionalReserved53Str;
extern const OVStringResourceID kAdditionalReserved54Str;
extern const OVStringResourceID kAdditionalReserved55Str;
extern const OVStringResourceID kAdditionalReserved56Str;
extern const OVStringResourceID kAdditionalReserved57Str;
extern const OVStringResourceID kAdditionalReserved58Str;
extern const OVStringResourceID kAdditionalReserved59Str;
extern const OVStringResourceID kAdditionalReserved60Str;
extern const OVStringResourceID kAdditionalReserved61Str;
extern const OVStringResourceID kAdditionalReserved62Str;
extern const OVStringResourceID kAdditionalReserved63Str;
extern const OVStringResourceID kAdditionalReserved64Str;
extern const OVStringResourceID kAdditionalReserved65Str;
extern const OVStringResourceID kAdditionalReserved66Str;
extern const OVStringResourceID kAdditionalReserved67Str;
extern const OVStringResourceID kAdditionalReserved68Str;
extern const OVStringResourceID kAdditionalReserved69Str;
extern const OVStringResourceID kAdditionalReserved70Str;
extern const OVStringResourceID kAdditionalReserved71Str;
extern const OVStringResourceID kAdditionalReserved72Str;
extern const OVStringResourceID kAdditionalReserved73Str;
extern const OVStringResourceID kAdditionalReserved74Str;
extern const OVStringResourceID kAdditionalReserved75Str;
extern const OVStringResourceID kAdditionalReserved76Str;
extern const OVStringResourceID kAdditionalReserved77Str;
extern const OVStringResourceID kAdditionalReserved78Str;
extern const OVStringResourceID kAdditionalReserved79Str;
extern const OVStringResourceID kAdditionalReserved80Str;
extern const OVStringResourceID kAdditionalReserved81Str;
extern const OVStringResourceID kAdditionalReserved82Str;
extern const OVStringResourceID kAdditionalReserved83Str;
extern const OVStringResourceID kAdditionalReserved84Str;
extern const OVStringResourceID kAdditionalReserved85Str;
extern const OVStringResourceID kAdditionalReserved86Str;
extern const OVStringResourceID kAdditionalReserved87Str;
extern const OVStringResourceID kAdditionalReserved88Str;
extern const OVStringResourceID kAdditionalReserved89Str;
extern const OVStringResourceID kAdditionalReserved90Str;
extern const OVStringResourceID kAdditionalReserved91Str;
extern const OVStringResourceID kAdditionalReserved92Str;
extern const OVStringResourceID kAdditionalReserved93Str;
extern const OVStringResourceID kAdditionalReserved94Str;
extern const OVStringResourceID kAdditionalReserved95Str;
extern const OVStringResourceID kAdditionalReserved96Str;
extern const OVStringResourceID kAdditionalReserved97Str;
extern const OVStringResourceID kAdditionalReserved98Str;
extern const OVStringResourceID kAdditionalReserved99Str;
extern const OVStringResourceID kAdditionalReserved100Str;
extern const OVStringResourceID kAdditionalReserved101Str;
extern const OVStringResourceID kAdditionalReserved102Str;
extern const OVStringResourceID kAdditionalReserved103Str;
extern const OVStringResourceID kAdditionalReserved104Str;
extern const OVStringResourceID kAdditionalReserved105Str;
extern const OVStringResourceID kAdditionalReserved106Str;
extern const OVStringResourceID kAdditionalReserved107Str;
extern const OVStringResourceID kAdditionalReserved108Str;
extern const OVStringResourceID kAdditionalReserved109Str;
extern const OVStringResourceID kAdditionalReserved110Str;
extern const OVStringResourceID kAdditionalReserved111Str;
extern const OVStringResourceID kAdditionalReserved112Str;
extern const OVStringResourceID kAdditionalReserved113Str;
extern const OVStringResourceID kAdditionalReserved114Str;

// Parts of the texts the script document composes from the current element
// and the Scribefill state.
extern const OVStringResourceID kAdditionalStatusNoHintStr;   // status line: no Tab or Return hint
// Index 116. This is only the part in front of the Tab hint and not a whole sentence, so its
// wording and spacing have to fit the hint that is joined on after it.
extern const OVStringResourceID kAdditionalStatusTabLabelStr; // status line: before the Tab hint
// Index 117. Tab and Return have a label each, so either hint can be announced without the other;
// the text at 115 covers the state in which there is neither.
extern const OVStringResourceID
    kAdditionalStatusReturnLabelStr; // status line: before the Return hint
// Index 118. Return has two texts: the label at 117 leads in a hint, while this one is for the
// case where the key does nothing but change the element. Swapping them would tell the writer the
// wrong thing about the key.
extern const OVStringResourceID
    kAdditionalStatusNewElementStr; // status line: Return only changes the element

// Scribefill lists by list type (in brackets).
extern const OVStringResourceID kAdditionalScribefillIntrosListStr;     // list type 2
// The order here is not that of the list types, so a type cannot simply be added to the first
// index. Types 2, 3 and 4 come first, at 119, 120 and 121, which is the type plus 117: Locations
// is 3 + 117 = 120.
extern const OVStringResourceID kAdditionalScribefillLocationsListStr;  // list type 3
extern const OVStringResourceID kAdditionalScribefillTimesListStr;      // list type 4
// Types 0 and 1 follow at 122 and 123, which is the type plus 122. Using the offset of the three
// lists above would turn type 0 into 117, the Return label of the status line.
extern const OVStringResourceID kAdditionalScribefillCharactersListStr; // list type 0
// Index 123, the last of the five lists. Extensions also has a string outside this group, the
// default entry at 141.
extern const OVStringResourceID kAdditionalScribefillExtensionsListStr; // list type 1

// Reserved.
extern const OVStringResourceID kAdditionalReserved124Str;
// Reserved124 to Reserved140 hold 17 places, so that the default extension comes out at 141.
extern const OVStringResourceID kAdditionalReserved125Str;
extern const OVStringResourceID kAdditionalReserved126Str;
extern const OVStringResourceID kAdditionalReserved127Str;
extern const OVStringResourceID kAdditionalReserved128Str;
extern const OVStringResourceID kAdditionalReserved129Str;
extern const OVStringResourceID kAdditionalReserved130Str;
extern const OVStringResourceID kAdditionalReserved131Str;
extern const OVStringResourceID kAdditionalReserved132Str;
extern const OVStringResourceID kAdditionalReserved133Str;
extern const OVStringResourceID kAdditionalReserved134Str;
extern const OVStringResourceID kAdditionalReserved135Str;
extern const OVStringResourceID kAdditionalReserved136Str;
extern const OVStringResourceID kAdditionalReserved137Str;
extern const OVStringResourceID kAdditionalReserved138Str;
extern const OVStringResourceID kAdditionalReserved139Str;
extern const OVStringResourceID kAdditionalReserved140Str;

// Index 141, standing alone between two reserved runs. It is an entry that goes into a list,
// unlike the string at 123, which belongs to the list as a whole.
extern const OVStringResourceID kAdditionalScribefillDefaultExtensionStr; // default list entry

// Reserved.
extern const OVStringResourceID kAdditionalReserved142Str;
// Index 143, the second of two reserved places; the statistics texts begin right after it at 144.
extern const OVStringResourceID kAdditionalReserved143Str;

// Statistics and character report.
extern const OVStringResourceID
    kAdditionalStatSameLocationPageStr; // between a same-location scene's heading and its page
// Index 145. The four values are told apart by position alone: the second goes with the speeches
// and the fourth with the words. Given 12, 30, 140 and 25, the text reports 12 speeches at 30
// percent and 140 words at 25 percent, so a rewording that changes the order would attach the
// figures to the wrong things.
extern const OVStringResourceID
    kAdditionalCharacterSpeechesSummaryStr; // format: speeches, percent, words, percent
// Index 146. It takes a single value, so it cannot stand in for the speeches summary at 145, which
// is given four.
extern const OVStringResourceID
    kAdditionalCharacterNonSpeakingSummaryStr; // format: non-speaking scenes
// Index 147. This one marks a single scene in the report, whereas the summary at 146 covers the
// character's non-speaking scenes together.
extern const OVStringResourceID
    kAdditionalCharacterNonSpeakingNoteStr; // a scene where the character does not speak
// Index 148, the plural partner of the string at 149. The count decides between them: a count of 3
// takes this text, a count of 1 takes the other. Both are given heading, page and count in the
// same order, so a change to the values of one has to be made in the other too.
extern const OVStringResourceID
    kAdditionalStatAppearancesStr; // format: heading, page, count above 1; ends its line
// Index 149, for a count of exactly 1. The line end is part of the text, so entries written one
// after another each get their own line; a text without it would run into the next heading.
extern const OVStringResourceID
    kAdditionalStatAppearanceStr; // format: heading, page, count 1; ends its line
// Index 150. It takes only the number of uses and, like the two appearance texts, brings its own
// line end, so code that adds another would leave an empty line.
extern const OVStringResourceID kAdditionalStatProfanityUsesStr; // format: uses; ends its line

// Reserved.
extern const OVStringResourceID kAdditionalReserved151Str;
// Reserved151 to Reserved213 hold 63 places (213 - 151 + 1) between the last statistics text at
// 150 and the print preview text at 214.
extern const OVStringResourceID kAdditionalReserved152Str;
extern const OVStringResourceID kAdditionalReserved153Str;
extern const OVStringResourceID kAdditionalReserved154Str;
extern const OVStringResourceID kAdditionalReserved155Str;
extern const OVStringResourceID kAdditionalReserved156Str;
extern const OVStringResourceID kAdditionalReserved157Str;
extern const OVStringResourceID kAdditionalReserved158Str;
extern const OVStringResourceID kAdditionalReserved159Str;
extern const OVStringResourceID kAdditionalReserved160Str;
extern const OVStringResourceID kAdditionalReserved161Str;
extern const OVStringResourceID kAdditionalReserved162Str;
extern const OVStringResourceID kAdditionalReserved163Str;
extern const OVStringResourceID kAdditionalReserved164Str;
extern const OVStringResourceID kAdditionalReserved165Str;
extern const OVStringResourceID kAdditionalReserved166Str;
extern const OVStringResourceID kAdditionalReserved167Str;
extern const OVStringResourceID kAdditionalReserved168Str;
extern const OVStringResourceID kAdditionalReserved169Str;
extern const OVStringResourceID kAdditionalReserved170Str;
extern const OVStringResourceID kAdditionalReserved171Str;
extern const OVStringResourceID kAdditionalReserved172Str;
extern const OVStringResourceID kAdditionalReserved173Str;
extern const OVStringResourceID kAdditionalReserved174Str;
extern const OVStringResourceID kAdditionalReserved175Str;
extern const OVStringResourceID kAdditionalReserved176Str;
extern const OVStringResourceID kAdditionalReserved177Str;
extern const OVStringResourceID kAdditionalReserved178Str;
extern const OVStringResourceID kAdditionalReserved179Str;
extern const OVStringResourceID kAdditionalReserved180Str;
extern const OVStringResourceID kAdditionalReserved181Str;
extern const OVStringResourceID kAdditionalReserved182Str;
extern const OVStringResourceID kAdditionalReserved183Str;
extern const OVStringResourceID kAdditionalReserved184Str;
extern const OVStringResourceID kAdditionalReserved185Str;
extern const OVStringResourceID kAdditionalReserved186Str;
extern const OVStringResourceID kAdditionalReserved187Str;
extern const OVStringResourceID kAdditionalReserved188Str;
extern const OVStringResourceID kAdditionalReserved189Str;
extern const OVStringResourceID kAdditionalReserved190Str;
extern const OVStringResourceID kAdditionalReserved191Str;
extern const OVStringResourceID kAdditionalReserved192Str;
extern const OVStringResourceID kAdditionalReserved193Str;
extern const OVStringResourceID kAdditionalReserved194Str;
extern const OVStringResourceID kAdditionalReserved195Str;
extern const OVStringResourceID kAdditionalReserved196Str;
extern const OVStringResourceID kAdditionalReserved197Str;
extern const OVStringResourceID kAdditionalReserved198Str;
extern const OVStringResourceID kAdditionalReserved199Str;
extern const OVStringResourceID kAdditionalReserved200Str;
extern const OVStringResourceID kAdditionalReserved201Str;
extern const OVStringResourceID kAdditionalReserved202Str;
extern const OVStringResourceID kAdditionalReserved203Str;
extern const OVStringResourceID kAdditionalReserved204Str;
extern const OVStringResourceID kAdditionalReserved205Str;
extern const OVStringResourceID kAdditionalReserved206Str;
extern const OVStringResourceID kAdditionalReserved207Str;
extern const OVStringResourceID kAdditionalReserved208Str;
extern const OVStringResourceID kAdditionalReserved209Str;
extern const OVStringResourceID kAdditionalReserved210Str;
extern const OVStringResourceID kAdditionalReserved211Str;
extern const OVStringResourceID kAdditionalReserved212Str;
extern const OVStringResourceID kAdditionalReserved213Str;

// Print preview, page indicator.
extern const OVStringResourceID kAdditionalPrintPreviewTextStr; // given to the print preview

// Reserved.
extern const OVStringResourceID kAdditionalReserved215Str;

// Index 216. The reserved place at 215 separates it from the print preview text at 214, so the two
// are not neighbours although they share a heading.
extern const OVStringResourceID kAdditionalPageIndicatorTextStr; // page indicator of the text view

// Reserved.
extern const OVStringResourceID kAdditionalReserved217Str;
// Reserved217 to Reserved366 form the longest reserved run, 150 places (366 - 217 + 1). Dropping
// one line of it in the definitions would move every string from the compare message at 367
// onwards down by one.
extern const OVStringResourceID kAdditionalReserved218Str;
extern const OVStringResourceID kAdditionalReserved219Str;
extern const OVStringResourceID kAdditionalReserved220Str;
extern const OVStringResourceID kAdditionalReserved221Str;
extern const OVStringResourceID kAdditionalReserved222Str;
extern const OVStringResourceID kAdditionalReserved223Str;
extern const OVStringResourceID kAdditionalReserved224Str;
extern const OVStringResourceID kAdditionalReserved225Str;
extern const OVStringResourceID kAdditionalReserved226Str;
extern const OVStringResourceID kAdditionalReserved227Str;
extern const OVStringResourceID kAdditionalReserved228Str;
extern const OVStringResourceID kAdditionalReserved229Str;
extern const OVStringResourceID kAdditionalReserved230Str;
extern const OVStringResourceID kAdditionalReserved231Str;
extern const OVStringResourceID kAdditionalReserved232Str;
extern const OVStringResourceID kAdditionalReserved233Str;
extern const OVStringResourceID kAdditionalReserved234Str;
extern const OVStringResourceID kAdditionalReserved235Str;
extern const OVStringResourceID kAdditionalReserved236Str;
extern const OVStringResourceID kAdditionalReserved237Str;
extern const OVStringResourceID kAdditionalReserved238Str;
extern const OVStringResourceID kAdditionalReserved239Str;
extern const OVStringResourceID kAdditionalReserved240Str;
extern const OVStringResourceID kAdditionalReserved241Str;
extern const OVStringResourceID kAdditionalReserved242Str;
extern const OVStringResourceID kAdditionalReserved243Str;
extern const OVStringResourceID kAdditionalReserved244Str;
extern const OVStringResourceID kAdditionalReserved245Str;
extern const OVStringResourceID kAdditionalReserved246Str;
extern const OVStringResourceID kAdditionalReserved247Str;
extern const OVStringResourceID kAdditionalReserved248Str;
extern const OVStringResourceID kAdditionalReserved249Str;
extern const OVStringResourceID kAdditionalReserved250Str;
extern const OVStringResourceID kAdditionalReserved251Str;
extern const OVStringResourceID kAdditionalReserved252Str;
extern const OVStringResourceID kAdditionalReserved253Str;
extern const OVStringResourceID kAdditionalReserved254Str;
extern const OVStringResourceID kAdditionalReserved255Str;
extern const OVStringResourceID kAdditionalReserved256Str;
extern const OVStringResourceID kAdditionalReserved257Str;
extern const OVStringResourceID kAdditionalReserved258Str;
extern const OVStringResourceID kAdditionalReserved259Str;
extern const OVStringResourceID kAdditionalReserved260Str;
extern const OVStringResourceID kAdditionalReserved261Str;
extern const OVStringResourceID kAdditionalReserved262Str;
extern const OVStringResourceID kAdditionalReserved263Str;
extern const OVStringResourceID kAdditionalReserved264Str;
extern const OVStringResourceID kAdditionalReserved265Str;
extern const OVStringResourceID kAdditionalReserved266Str;
extern const OVStringResourceID kAdditionalReserved267Str;
extern const OVStringResourceID kAdditionalReserved268Str;
extern const OVStringResourceID kAdditionalReserved269Str;
extern const OVStringResourceID kAdditionalReserved270Str;
extern const OVStringResourceID kAdditionalReserved271Str;
extern const OVStringResourceID kAdditionalReserved272Str;
extern const OVStringResourceID kAdditionalReserved273Str;
extern const OVStringResourceID kAdditionalReserved274Str;
extern const OVStringResourceID kAdditionalReserved275Str;
extern const OVStringResourceID kAdditionalReserved276Str;
extern const OVStringResourceID kAdditionalReserved277Str;
extern const OVStringResourceID kAdditionalReserved278Str;
extern const OVStringResourceID kAdditionalReserved279Str;
extern const OVStringResourceID kAdditionalReserved280Str;
extern const OVStringResourceID kAdditionalReserved281Str;
extern const OVStringResourceID kAdditionalReserved282Str;
extern const OVStringResourceID kAdditionalReserved283Str;
extern const OVStringResourceID kAdditionalReserved284Str;
extern const OVStringResourceID kAdditionalReserved285Str;
extern const OVStringResourceID kAdditionalReserved286Str;
extern const OVStringResourceID kAdditionalReserved287Str;
extern const OVStringResourceID kAdditionalReserved288Str;
extern const OVStringResourceID kAdditionalReserved289Str;
extern const OVStringResourceID kAdditionalReserved290Str;
extern const OVStringResourceID kAdditionalReserved291Str;
extern const OVStringResourceID kAdditionalReserved292Str;
extern const OVStringResourceID kAdditionalReserved293Str;
extern const OVStringResourceID kAdditionalReserved294Str;
extern const OVStringResourceID kAdditionalReserved295Str;
extern const OVStringResourceID kAdditionalReserved296Str;
extern const OVStringResourceID kAdditionalReserved297Str;
extern const OVStringResourceID kAdditionalReserved298Str;
extern const OVStringResourceID kAdditionalReserved299Str;
extern const OVStringResourceID kAdditionalReserved300Str;
extern const OVStringResourceID kAdditionalReserved301Str;
extern const OVStringResourceID kAdditionalReserved302Str;
extern const OVStringResourceID kAdditionalReserved303Str;
extern const OVStringResourceID kAdditionalReserved304Str;
extern const OVStringResourceID kAdditionalReserved305Str;
extern const OVStringResourceID kAdditionalReserved306Str;
extern const OVStringResourceID kAdditionalReserved307Str;
extern const OVStringResourceID kAdditionalReserved308Str;
extern const OVStringResourceID kAdditionalReserved309Str;
extern const OVStringResourceID kAdditionalReserved310Str;
extern const OVStringResourceID kAdditionalReserved311Str;
extern const OVStringResourceID kAdditionalReserved312Str;
extern const OVStringResourceID kAdditionalReserved313Str;
extern const OVStringResourceID kAdditionalReserved314Str;
extern const OVStringResourceID kAdditionalReserved315Str;
extern const OVStringResourceID kAdditionalReserved316Str;
extern const OVStringResourceID kAdditionalReserved317Str;
extern const OVStringResourceID kAdditionalReserved318Str;
extern const OVStringResourceID kAdditionalReserved319Str;
extern const OVStringResourceID kAdditionalReserved320Str;
extern const OVStringResourceID kAdditionalReserved321Str;
extern const OVStringResourceID kAdditionalReserved322Str;
extern const OVStringResourceID kAdditionalReserved323Str;
extern const OVStringResourceID kAdditionalReserved324Str;
extern const OVStringResourceID kAdditionalReserved325Str;
extern const OVStringResourceID kAdditionalReserved326Str;
extern const OVStringResourceID kAdditionalReserved327Str;
extern const OVStringResourceID kAdditionalReserved328Str;
extern const OVStringResourceID kAdditionalReserved329Str;
extern const OVStringResourceID kAdditionalReserved330Str;
extern const OVStringResourceID kAdditionalReserved331Str;
extern const OVStringResourceID kAdditionalReserved332Str;
extern const OVStringResourceID kAdditionalReserved333Str;
extern const OVStringResourceID kAdditionalReserved334Str;
extern const OVStringResourceID kAdditionalReserved335Str;
extern const OVStringResourceID kAdditionalReserved336Str;
extern const OVStringResourceID kAdditionalReserved337Str;
extern const OVStringResourceID kAdditionalReserved338Str;
extern const OVStringResourceID kAdditionalReserved339Str;
extern const OVStringResourceID kAdditionalReserved340Str;
extern const OVStringResourceID kAdditionalReserved341Str;
extern const OVStringResourceID kAdditionalReserved342Str;
extern const OVStringResourceID kAdditionalReserved343Str;
extern const OVStringResourceID kAdditionalReserved344Str;
extern const OVStringResourceID kAdditionalReserved345Str;
extern const OVStringResourceID kAdditionalReserved346Str;
extern const OVStringResourceID kAdditionalReserved347Str;
extern const OVStringResourceID kAdditionalReserved348Str;
extern const OVStringResourceID kAdditionalReserved349Str;
extern const OVStringResourceID kAdditionalReserved350Str;
extern const OVStringResourceID kAdditionalReserved351Str;
extern const OVStringResourceID kAdditionalReserved352Str;
extern const OVStringResourceID kAdditionalReserved353Str;
extern const OVStringResourceID kAdditionalReserved354Str;
extern const OVStringResourceID kAdditionalReserved355Str;
extern const OVStringResourceID kAdditionalReserved356Str;
extern const OVStringResourceID kAdditionalReserved357Str;
extern const OVStringResourceID kAdditionalReserved358Str;
extern const OVStringResourceID kAdditionalReserved359Str;
extern const OVStringResourceID kAdditionalReserved360Str;
extern const OVStringResourceID kAdditionalReserved361Str;
extern const OVStringResourceID kAdditionalReserved362Str;
extern const OVStringResourceID kAdditionalReserved363Str;
extern const OVStringResourceID kAdditionalReserved364Str;
extern const OVStringResourceID kAdditionalReserved365Str;
// Index 366 ends the run, which puts the first compare message at 367. The other compare texts are
// far from it, between 427 and 432, so a change to the comparison's wording has to look in both
// places.
extern const OVStringResourceID kAdditionalReserved366Str;

// Script compare, menus, locale.
extern const OVStringResourceID
    kAdditionalCompareCannotOpenStr; // script compare message: no script to compare

// Reserved.
extern const OVStringResourceID kAdditionalReserved368Str;
// Reserved368 to Reserved399 hold 32 places between the compare message at 367 and the menu item
// at 400.
extern const OVStringResourceID kAdditionalReserved369Str;
extern const OVStringResourceID kAdditionalReserved370Str;
extern const OVStringResourceID kAdditionalReserved371Str;
extern const OVStringResourceID kAdditionalReserved372Str;
extern const OVStringResourceID kAdditionalReserved373Str;
extern const OVStringResourceID kAdditionalReserved374Str;
extern const OVStringResourceID kAdditionalReserved375Str;
extern const OVStringResourceID kAdditionalReserved376Str;
extern const OVStringResourceID kAdditionalReserved377Str;
extern const OVStringResourceID kAdditionalReserved378Str;
extern const OVStringResourceID kAdditionalReserved379Str;
extern const OVStringResourceID kAdditionalReserved380Str;
extern const OVStringResourceID kAdditionalReserved381Str;
extern const OVStringResourceID kAdditionalReserved382Str;
extern const OVStringResourceID kAdditionalReserved383Str;
extern const OVStringResourceID kAdditionalReserved384Str;
extern const OVStringResourceID kAdditionalReserved385Str;
extern const OVStringResourceID kAdditionalReserved386Str;
extern const OVStringResourceID kAdditionalReserved387Str;
extern const OVStringResourceID kAdditionalReserved388Str;
extern const OVStringResourceID kAdditionalReserved389Str;
extern const OVStringResourceID kAdditionalReserved390Str;
extern const OVStringResourceID kAdditionalReserved391Str;
extern const OVStringResourceID kAdditionalReserved392Str;
extern const OVStringResourceID kAdditionalReserved393Str;
extern const OVStringResourceID kAdditionalReserved394Str;
extern const OVStringResourceID kAdditionalReserved395Str;
extern const OVStringResourceID kAdditionalReserved396Str;
extern const OVStringResourceID kAdditionalReserved397Str;
extern const OVStringResourceID kAdditionalReserved398Str;
extern const OVStringResourceID kAdditionalReserved399Str;

// Index 400. One text serves two kinds of menu, so a wording chosen for the thesaurus history also
// appears in the element menus of the macros.
extern const OVStringResourceID
    kAdditionalNoneMenuItemStr; // thesaurus history and macros element menus

// Reserved.
extern const OVStringResourceID kAdditionalReserved401Str;
// Reserved401 to Reserved419 hold 19 places, which keeps the locale name at 420.
extern const OVStringResourceID kAdditionalReserved402Str;
extern const OVStringResourceID kAdditionalReserved403Str;
extern const OVStringResourceID kAdditionalReserved404Str;
extern const OVStringResourceID kAdditionalReserved405Str;
extern const OVStringResourceID kAdditionalReserved406Str;
extern const OVStringResourceID kAdditionalReserved407Str;
extern const OVStringResourceID kAdditionalReserved408Str;
extern const OVStringResourceID kAdditionalReserved409Str;
extern const OVStringResourceID kAdditionalReserved410Str;
extern const OVStringResourceID kAdditionalReserved411Str;
extern const OVStringResourceID kAdditionalReserved412Str;
extern const OVStringResourceID kAdditionalReserved413Str;
extern const OVStringResourceID kAdditionalReserved414Str;
extern const OVStringResourceID kAdditionalReserved415Str;
extern const OVStringResourceID kAdditionalReserved416Str;
extern const OVStringResourceID kAdditionalReserved417Str;
extern const OVStringResourceID kAdditionalReserved418Str;
extern const OVStringResourceID kAdditionalReserved419Str;

// Index 420. This text is a setting and not something to show, so it has to be a name the runtime
// accepts as a locale. All categories include the numeric one, which sets the decimal separator:
// under a locale with a decimal comma, 1.5 would be written as 1,5. Numbers in files stay in "C"
// so that a file reads the same whatever the locale is.
extern const OVStringResourceID kAdditionalLocaleNameStr; // locale of all categories, set at
                                                          // start-up; numbers in files stay in "C"

// Reserved.
extern const OVStringResourceID kAdditionalReserved421Str;
// Reserved421 to Reserved426 hold six places between the locale name at 420 and the compare texts
// that start at 427.
extern const OVStringResourceID kAdditionalReserved422Str;
extern const OVStringResourceID kAdditionalReserved423Str;
extern const OVStringResourceID kAdditionalReserved424Str;
extern const OVStringResourceID kAdditionalReserved425Str;
extern const OVStringResourceID kAdditionalReserved426Str;

// Index 427. The comparison has a progress text and several progress captions, which are separate
// strings; the general caption is at 432.
extern const OVStringResourceID
    kAdditionalCompareProgressTextStr; // progress text of the comparison
// Index 428. This and the string at 367 are the two messages of the comparison: the other says
// that there is no script to compare, this one that memory ran out.
extern const OVStringResourceID
    kAdditionalCompareOutOfMemoryStr; // script compare message: not enough memory

// Index 429, the caption for one stage of the comparison, the pass over the paragraphs. The
// caption for copying the differences is at 431, with a reserved place between them.
extern const OVStringResourceID
    kAdditionalCompareParagraphsCaptionStr; // progress caption: the paragraph pass

// Reserved.
extern const OVStringResourceID kAdditionalReserved430Str;

// Index 431, the caption while the differences are being copied, a different stage from the
// paragraph pass at 429.
extern const OVStringResourceID
    kAdditionalCompareMarkingCaptionStr; // progress caption: differences copied
// Index 432. Unlike the captions at 429 and 431, it names no single stage but goes with the
// comparison as a whole.
extern const OVStringResourceID
    kAdditionalCompareProgressCaptionStr; // progress caption of the comparison

// Reserved.
extern const OVStringResourceID kAdditionalReserved433Str;
// Reserved433 to Reserved438 hold six places, so the print font name comes out at 439.
extern const OVStringResourceID kAdditionalReserved434Str;
extern const OVStringResourceID kAdditionalReserved435Str;
extern const OVStringResourceID kAdditionalReserved436Str;
extern const OVStringResourceID kAdditionalReserved437Str;
extern const OVStringResourceID kAdditionalReserved438Str;

// Index 439. Like the locale name, this is a value the program uses and not wording for the
// reader, so translating it as ordinary text would name a different font.
extern const OVStringResourceID kAdditionalPrintFontNameStr; // font used in printing

// Reserved.
extern const OVStringResourceID kAdditionalReserved440Str;
// Reserved440 to Reserved442 are the last reserved places, three of them, just before the final
// string at 443.
extern const OVStringResourceID kAdditionalReserved441Str;
extern const OVStringResourceID kAdditionalReserved442Str;

// Index 443, the last one. Counting from 0, that makes 444 strings, the value of
// kAdditionalStringCount. A new string belongs after this one, where it moves nothing: it would
// get index 444, and the count would have to become 445 along with a new entry at the end of the
// resource list.
extern const OVStringResourceID kAdditionalOtherSizePromptStr; // prompt of the other-size command
