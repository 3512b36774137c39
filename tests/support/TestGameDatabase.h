/*
 * Supplies the SQL that creates five empty tables, as one string of semicolon-terminated
 * statements, so a caller whose database interface runs one statement at a time has to split it.
 * No foreign keys are declared: a test must itself keep romId, releaseID and cheatFileId matching
 * between the rows it inserts.
 */
#pragma once

#include <QString>

// The table layout the program's lookups expect, for tests that pack a database of their own rows.
inline QString testGameDatabaseSchema()
{
    return QStringLiteral(
        "CREATE TABLE Dump (romHashMD5 TEXT, systemId INTEGER, bytes1 INTEGER, bytes2 INTEGER, bytes3 INTEGER, "
        "bytes4 INTEGER, bytes5 INTEGER, bytes6 INTEGER, bytes7 INTEGER, sizeInBytes INTEGER);\n"
        "CREATE TABLE ROM (id INTEGER PRIMARY KEY, hashMD5 TEXT, filename TEXT, extensionlessFilename TEXT, "
        "cheatFileId INTEGER, bypassSaveCheck INTEGER, hasRTC INTEGER, saveSize INTEGER, saveChip TEXT);\n"
        "CREATE TABLE Release (id INTEGER PRIMARY KEY, romId INTEGER, name TEXT, rating REAL, themeColor TEXT, "
        "coverFront TEXT, coverBack TEXT, description TEXT, corvaneDescription TEXT, developer TEXT, date TEXT);\n"
        "CREATE TABLE ReleaseTranslation (releaseID INTEGER, languageCode TEXT, name TEXT, description TEXT, "
        "corvaneDescription TEXT);\n"
        "CREATE TABLE Cheat (cheatFileId INTEGER, name TEXT, code TEXT);\n");
}
