#pragma once

// What a file is, as a small integer. The file-type registry ties each number
// to its file-name extension and its Mac four-character type.
using OVFileType = int;

constexpr OVFileType kFileTypeOvav = 0;
constexpr OVFileType kFileTypeOvavt = 1;
constexpr OVFileType kFileTypeXav = 2;
constexpr OVFileType kFileTypeXavt = 3;
constexpr OVFileType kFileTypeAv = 4;
constexpr OVFileType kFileTypeOvr = 5; // versions 5 to 7 binary script
constexpr OVFileType kFileTypeOvx = 6; // XML script
constexpr OVFileType kFileTypeOvs = 7;
constexpr OVFileType kFileTypeOvxt = 9; // XML template
constexpr OVFileType kFileTypeOvt = 10; // versions 5 to 7 binary template
constexpr OVFileType kFileTypeKey = 11;
constexpr OVFileType kFileTypeKth = 12;
constexpr OVFileType kFileTypeOvict = 13;
constexpr OVFileType kFileTypePhn = 14;
constexpr OVFileType kFileTypeLex = 15;
constexpr OVFileType kFileTypeOvdct = 16; // user dictionary
constexpr OVFileType kFileTypeThs = 18;
constexpr OVFileType kFileTypeOcf = 19; // converter format
constexpr OVFileType kFileTypeRtf = 20;
constexpr OVFileType kFileTypeTxt = 21; // plain text
constexpr OVFileType kFileTypeHtml = 22;
constexpr OVFileType kFileTypePdf = 23;
constexpr OVFileType kFileTypeSuit = 25;
// The answer of every lookup that finds nothing.
constexpr OVFileType kFileTypeUnknown = 26;
// Not in the registry: the type a folder object reports.
constexpr OVFileType kFileTypeFolder = 27;
