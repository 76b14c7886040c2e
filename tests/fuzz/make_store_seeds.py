#!/usr/bin/env python3
"""Writes seed settings files for the store's fuzz target: the layout the game writes, with values of
every type, in rollback-journal and write-ahead-log mode, and one with a value of the wrong type."""
import os
import sqlite3
import sys

SCHEMA = ("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
          " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value)")


def make(path, rows, wal):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.execute(SCHEMA)
    db.execute("PRAGMA user_version = 1")
    db.executemany("INSERT INTO settings VALUES (?, ?, ?)", rows)
    db.commit()
    if wal:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rows = [("_CurrentLevel", 0, 12), ("_ShownLevel", 0, 13), ("Level_Forest", 1, 0.5),
            ("PLAYER_ID", 2, "player-1"), ("Coins", 0, 2147483647)]
    make(os.path.join(folder, "journal.db"), rows, False)
    make(os.path.join(folder, "wal.db"), rows, True)
    make(os.path.join(folder, "wrong-types.db"), [("_CurrentLevel", 0, "twelve"), ("PLAYER_ID", 2, 7),
                                                  ("Big", 0, 1 << 40), ("Nan", 1, None)], False)
    make(os.path.join(folder, "empty.db"), [], False)


if __name__ == "__main__":
    main(sys.argv[1])
