-- The save: one row per persisted value. load() inserts every key missing here with its default.
CREATE TABLE IF NOT EXISTS params (
  key TEXT PRIMARY KEY NOT NULL,
  value TEXT
);
