-- Vistrel game database, readable source. The build enciphers it into ":/binary/encrypted.sql" (tools/dbpack).
-- Statements end with ";" and a line break; a ";" followed by a line break must never appear inside a literal.
-- Every title here is homebrew made for Vistrel's test bench (tests/support/RomGenerator); run
-- build/tools/vistrel_romgen to see the MD5, size and lookup bytes of each image after changing the generator.
--
-- System ids: 19 Game Boy, 20 Game Boy Color, 21 Game Boy Advance, 23 Nintendo 64, 26 Super Nintendo.
-- Dump.bytes1..7 are the seven lookup bytes a reader's signature carries for the cartridge.
BEGIN TRANSACTION;

CREATE TABLE Dump (
    id INTEGER PRIMARY KEY,
    romHashMD5 TEXT NOT NULL,
    systemId INTEGER NOT NULL,
    bytes1 INTEGER NOT NULL,
    bytes2 INTEGER NOT NULL,
    bytes3 INTEGER NOT NULL,
    bytes4 INTEGER NOT NULL,
    bytes5 INTEGER NOT NULL,
    bytes6 INTEGER NOT NULL,
    bytes7 INTEGER NOT NULL,
    sizeInBytes INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX DumpSignature ON Dump (bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7);

CREATE TABLE ROM (
    id INTEGER PRIMARY KEY,
    hashMD5 TEXT NOT NULL UNIQUE,
    filename TEXT,
    extensionlessFilename TEXT,
    cheatFileId INTEGER NOT NULL DEFAULT 0,
    bypassSaveCheck INTEGER NOT NULL DEFAULT 0,
    hasRTC INTEGER NOT NULL DEFAULT 0,
    saveSize INTEGER NOT NULL DEFAULT 0,
    saveChip TEXT
);

CREATE TABLE Release (
    id INTEGER PRIMARY KEY,
    romId INTEGER NOT NULL REFERENCES ROM (id),
    name TEXT NOT NULL,
    rating REAL NOT NULL DEFAULT 0,
    themeColor TEXT,
    coverFront TEXT,
    coverBack TEXT,
    description TEXT,
    corvaneDescription TEXT,
    developer TEXT,
    date TEXT
);

CREATE INDEX ReleaseRom ON Release (romId);

CREATE TABLE ReleaseTranslation (
    id INTEGER PRIMARY KEY,
    releaseID INTEGER NOT NULL REFERENCES Release (id),
    languageCode TEXT NOT NULL,
    name TEXT,
    description TEXT,
    corvaneDescription TEXT
);

CREATE INDEX ReleaseTranslationRelease ON ReleaseTranslation (releaseID, languageCode);

-- A cheat file's codes: the program reads them as a map from the second column (name) to the third (code).
CREATE TABLE Cheat (
    cheatFileId INTEGER NOT NULL,
    name TEXT NOT NULL,
    code TEXT NOT NULL
);

CREATE INDEX CheatFile ON Cheat (cheatFileId);

-- Game Boy, ROM only: a checkerboard on screen.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (1, '4DB0C5E1B3029B74BD46E63FCE5DBD87', 'Checker Demo (World).gb', 'Checker Demo (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('4DB0C5E1B3029B74BD46E63FCE5DBD87', 19, 67, 0, 0, 0, 172, 73, 6, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (1, 1, 'Checker Demo', 4.5, '#2E7D32', 'covers/gb/checker-demo-front.png', 'covers/gb/checker-demo-back.png',
        'A checkerboard that proves the screen works.', 'The first cartridge of the Vistrel bench: eight-pixel squares, nothing else.',
        'Vistrel Homebrew', '2024-03-01');
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (2, 1, 'Checker Demo (Prototype)', 2.0, '#555555', NULL, NULL,
        'An early build of the checkerboard.', NULL, 'Vistrel Homebrew', '2023-11-20');
INSERT INTO ReleaseTranslation (releaseID, languageCode, name, description, corvaneDescription)
VALUES (1, 'de', 'Schachbrett-Demo', 'Ein Schachbrett, das zeigt, dass der Bildschirm funktioniert.',
        'Die erste Kassette des Vistrel-Prüfstands: Quadrate von acht Pixeln, sonst nichts.');
INSERT INTO ReleaseTranslation (releaseID, languageCode, name, description, corvaneDescription)
VALUES (1, 'fr', 'Démo Damier', 'Un damier qui prouve que l''écran fonctionne.', NULL);

-- Game Boy Color, ROM only.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (2, '02BF1EC650E6CEB75C6789EF5F73D8F9', 'Color Checker (World).gbc', 'Color Checker (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('02BF1EC650E6CEB75C6789EF5F73D8F9', 20, 67, 0, 0, 0, 210, 74, 6, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (3, 2, 'Color Checker', 4.0, '#1565C0', 'covers/gbc/color-checker-front.png', 'covers/gbc/color-checker-back.png',
        'The checkerboard in colour mode.', '', 'Vistrel Homebrew', '2024-03-02');
INSERT INTO ReleaseTranslation (releaseID, languageCode, name, description, corvaneDescription)
VALUES (3, 'de', 'Farb-Schachbrett', 'Das Schachbrett im Farbmodus.', NULL);
INSERT INTO ReleaseTranslation (releaseID, languageCode, name, description, corvaneDescription)
VALUES (3, 'fr', 'Damier en couleur', 'Le damier en mode couleur.', '');

-- Game Boy, MBC1 with 8 KiB battery RAM: writes "VSTL" and a start counter at 0xA000.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (3, 'C0EAAF000F7685DCD8040FA6E90098EF', 'Save Counter (World).gb', 'Save Counter (World)', 7001, 0, 0, 8192, 'SRAM');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('C0EAAF000F7685DCD8040FA6E90098EF', 19, 83, 3, 0, 2, 114, 83, 202, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (4, 3, 'Save Counter', 3.5, '#EF6C00', '  covers/gb/save-counter-front.png  ', 'covers/gb/save-counter-back.png',
        'Counts how often it was started, in battery-backed memory.', NULL, 'Vistrel Homebrew', '2024-03-05');
INSERT INTO Cheat (cheatFileId, name, code) VALUES (7001, 'Counter at 255', '01FF04A0');
INSERT INTO Cheat (cheatFileId, name, code) VALUES (7001, 'Counter at zero', '010004A0');
INSERT INTO Cheat (cheatFileId, name, code) VALUES (7001, 'Erase marker', '010000A0');

-- Game Boy Camera style cartridge (type 0xFC, 128 KiB RAM).
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (4, '9EB1166521474CD430497E8626C0147D', 'Vistrel Pocket Camera Test (World).gb', 'Vistrel Pocket Camera Test (World)', 0, 1, 0, 131072, 'SRAM');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('9EB1166521474CD430497E8626C0147D', 19, 80, 252, 0, 4, 239, 75, 6, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (5, 4, 'Vistrel Pocket Camera Test', 3.0, '#6A1B9A', 'covers/gb/pocket-camera-test-front.png', NULL,
        'A camera cartridge for trying the capture path.', NULL, 'Vistrel Homebrew', '2024-04-10');

-- Game Boy Color, MBC3 with clock and 32 KiB battery RAM.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (5, '0B5ECA0590519683EB17C1A3FB9DDA6B', 'Clock Tower (World).gbc', 'Clock Tower (World)', 0, 0, 1, 32768, 'SRAM');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('0B5ECA0590519683EB17C1A3FB9DDA6B', 20, 67, 16, 0, 3, 54, 73, 6, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (6, 5, 'Clock Tower', 3.8, ' #00838F ', 'covers/gbc/clock-tower-front.png', 'covers/gbc/clock-tower-back.png',
        'Keeps time with the cartridge clock.', 'A tower whose bell follows the real-time clock on the cartridge.',
        'Vistrel Homebrew', '2024-05-01');

-- Game Boy Advance.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (6, 'E0DE400DAECC1A32BC5E469F55A9779E', 'Advance Demo (World).gba', 'Advance Demo (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('E0DE400DAECC1A32BC5E469F55A9779E', 21, 65, 86, 65, 68, 86, 0, 80, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (7, 6, 'Advance Demo', 4.1, '#283593', 'covers/gba/advance-demo-front.png', NULL,
        'A header and an idle loop.', NULL, 'Vistrel Homebrew', '2024-06-01');

-- Super Nintendo, LoROM.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (7, '27594C1B23AB1FB229F8D720D1015617', 'Vistrel LoROM Demo (World).sfc', 'Vistrel LoROM Demo (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('27594C1B23AB1FB229F8D720D1015617', 26, 69, 13, 1, 5, 86, 76, 86, 32768);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (8, 7, 'Vistrel LoROM Demo', 3.2, '#AD1457', 'covers/snes/lorom-demo-front.png', NULL,
        'A LoROM header with a valid checksum.', NULL, 'Vistrel Homebrew', '2024-06-15');

-- Super Nintendo, HiROM.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (8, '1A7FA0849C4A398D8B75C9DA64660AFD', 'Vistrel HiROM Demo (World).sfc', 'Vistrel HiROM Demo (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('1A7FA0849C4A398D8B75C9DA64660AFD', 26, 51, 13, 1, 6, 86, 76, 86, 65536);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (9, 8, 'Vistrel HiROM Demo', 3.3, '#C62828', 'covers/snes/hirom-demo-front.png', NULL,
        'A HiROM header with a valid checksum.', NULL, 'Vistrel Homebrew', '2024-06-16');

-- Nintendo 64 header.
INSERT INTO ROM (id, hashMD5, filename, extensionlessFilename, cheatFileId, bypassSaveCheck, hasRTC, saveSize, saveChip)
VALUES (9, '9FE38F2236B8CFA428491CD7278DE51A', 'Vistrel N64 Demo (World).n64', 'Vistrel N64 Demo (World)', 0, 0, 0, 0, 'None');
INSERT INTO Dump (romHashMD5, systemId, bytes1, bytes2, bytes3, bytes4, bytes5, bytes6, bytes7, sizeInBytes)
VALUES ('9FE38F2236B8CFA428491CD7278DE51A', 23, 86, 68, 69, 0, 156, 56, 35, 65536);
INSERT INTO Release (id, romId, name, rating, themeColor, coverFront, coverBack, description, corvaneDescription, developer, date)
VALUES (10, 9, 'Vistrel N64 Demo', 2.9, '#F9A825', 'covers/n64/n64-demo-front.png', NULL,
        'A big-endian header, nothing to run.', NULL, 'Vistrel Homebrew', '2024-07-01');

COMMIT;
